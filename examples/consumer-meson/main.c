/* Emits the panel's "count" signal through its generated marshaller and checks what arrives. */
#include <stdio.h>
#include <string.h>

#include "panel-marshal.h"

/* Fills one closure and three values by hand, sends them through the generated marshaller, and
   makes the returned number decide the exit status. The three statics serve only as distinct
   addresses, by which the handler tells instance, argument and user data apart. */
static int panel = 0;
static int child = 0;
static int user_data = 0;

static yuint on_count(ypointer data1, ypointer object, yboolean visible_only, ypointer data2) {
  /* 0 is neither of the regular answers, so a misplaced pointer fails the comparison with 3 in
     main. */
  if (data1 != &panel || object != &child || data2 != &user_data) return 0;
  /* main passes 1 and expects 3; a 7 means the flag arrived as 0. */
  return visible_only ? 3u : 7u;
}

int main(void) {
  YCClosure cc;
  YValue params[3];
  YValue result;
  memset(params, 0, sizeof params);
  memset(&result, 0, sizeof result);
  cc.closure.derivative_flag = 0;
  cc.closure.data = &user_data;
  cc.callback = (ypointer)on_count;
  params[0].y_type = Y_TYPE_OBJECT;
  params[0].data[0].v_pointer = &panel;
  params[1].y_type = Y_TYPE_OBJECT;
  params[1].data[0].v_pointer = &child;
  params[2].y_type = Y_TYPE_BOOLEAN;
  params[2].data[0].v_int = 1;
  result.y_type = Y_TYPE_UINT;
  panel_marshal_UINT__OBJECT_BOOLEAN(&cc.closure, &result, 3, params, NULL, NULL);
  if (result.data[0].v_uint != 3u || y_test_failed_checks != 0 || y_test_misuses != 0) {
    fprintf(stderr, "panel: count returned %u\n", result.data[0].v_uint);
    return 1;
  }
  printf("panel: count marshalled\n");
  return 0;
}
