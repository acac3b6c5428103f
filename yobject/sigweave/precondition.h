// The check of an internal precondition that sigweave's functions make on entry.
#pragma once

#include "platform/log.h"

// When `expr` is false, logs at critical level in domain "Sigweave" a message naming this source
// file, line, function and the condition as written, then returns `val` from the calling function.
#define sigweave_return_val_if_fail(expr, val)                                                \
  do {                                                                                        \
    if (!(expr)) {                                                                            \
      y_log("Sigweave", Y_LOG_LEVEL_CRITICAL, "file %s: line %d (%s): assertion `%s' failed", \
            __FILE_NAME__, __LINE__, __func__, #expr);                                        \
      return (val);                                                                           \
    }                                                                                         \
  } while (0)
