/* Emits the widget's signals through their generated marshallers and checks what arrives. */
#include <stdio.h>
#include <string.h>

#include "widget.h"

/* Each of the three emitters wraps a C handler in a closure, fills a parameter array whose first
   element is the instance, and passes both to a generated marshaller. The handlers check the two
   pointers they get, then either store their argument in a static or compute a result from it, and
   the emitter compares that with what it sent. A failed check only raises a shared count, so one
   run reports the failures of all three signals before main turns the count into the exit status. */
static int failures = 0;

static void expect(int condition, const char *what) {
  if (!condition) {
    fprintf(stderr, "widget: %s is wrong\n", what);
    failures++;
  }
}

static int instance = 0;
static int user_data = 0;
/* Stays NULL until the handler runs, so emit_rename tests for NULL before it calls strcmp. */
static const char *seen_name = NULL;

static yboolean on_rename(ypointer data1, ypointer name, ypointer data2) {
  expect(data1 == &instance && data2 == &user_data, "the data of rename");
  seen_name = name;
  return 1;
}

static yint seen_level = 0;

static void on_level(ypointer data1, yint level, ypointer data2) {
  expect(data1 == &instance && data2 == &user_data, "the data of level");
  seen_level = level;
}

static yint on_resize(ypointer data1, yint width, ydouble scale, ypointer data2) {
  expect(data1 == &instance && data2 == &user_data, "the data of resize");
  /* Both arguments shape the result: 40 * 1.5 is 60.0, which the cast truncates to 60. */
  return (yint)(width * scale);
}

/* A closure that calls `callback` with the instance first and the user data last. */
static YCClosure closure_of(ypointer callback) {
  YCClosure cc;
  cc.closure.derivative_flag = 0;
  cc.closure.data = &user_data;
  cc.callback = callback;
  return cc;
}

static YValue value_of(YType type) {
  YValue value;
  /* Clears the data slots as well, so a result that no marshaller writes reads as 0 and fails the
     checks for 1 and 60. */
  memset(&value, 0, sizeof value);
  value.y_type = type;
  return value;
}

static YValue pointer_value(YType type, ypointer pointer) {
  YValue value = value_of(type);
  value.data[0].v_pointer = pointer;
  return value;
}

static void emit_rename(void) {
  YCClosure cc = closure_of((ypointer)on_rename);
  YValue result = value_of(Y_TYPE_BOOLEAN);
  YValue params[2];
  params[0] = pointer_value(Y_TYPE_POINTER, &instance);
  params[1] = pointer_value(Y_TYPE_STRING, "knob");
  widget_marshal_BOOL__STRING(&cc.closure, &result, 2, params, NULL, NULL);
  expect(seen_name != NULL && strcmp(seen_name, "knob") == 0, "the name given to rename");
  expect(result.data[0].v_int == 1, "the result of rename");
}

/* VOID:INT is one of the library's standard marshallers, so this call links against it. */
static void emit_level(void) {
  YCClosure cc = closure_of((ypointer)on_level);
  YValue params[2];
  params[0] = pointer_value(Y_TYPE_POINTER, &instance);
  params[1] = value_of(Y_TYPE_INT);
  params[1].data[0].v_int = 7;
  /* The handler returns void, so there is no result value to pass; the count of 2 includes the
     instance. */
  widget_marshal_VOID__INT(&cc.closure, NULL, 2, params, NULL, NULL);
  expect(seen_level == 7, "the level given to level");
}

static void emit_resize(void) {
  YCClosure cc = closure_of((ypointer)on_resize);
  YValue result = value_of(Y_TYPE_INT);
  YValue params[3];
  params[0] = pointer_value(Y_TYPE_POINTER, &instance);
  params[1] = value_of(Y_TYPE_INT);
  params[1].data[0].v_int = 40;
  params[2] = value_of(Y_TYPE_DOUBLE);
  params[2].data[0].v_double = 1.5;
  widget_marshal_INT__INT_DOUBLE(&cc.closure, &result, 3, params, NULL, NULL);
  expect(result.data[0].v_int == 60, "the result of resize");
}

int main(void) {
  emit_rename();
  emit_level();
  emit_resize();
  /* Tested after the three emissions, so one look at each counter covers them all. */
  expect(y_test_failed_checks == 0, "the count of failed checks");
  expect(y_test_misuses == 0, "the count of values read as another type");
  if (failures != 0) return 1;
  printf("widget: rename, level and resize marshalled\n");
  return 0;
}
