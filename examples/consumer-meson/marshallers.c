/* The panel's marshallers: the generated definitions after their declarations, so that every
 * definition has its prototype. */
#include "panel-marshal.h"
#include "panel-marshal.inc"
