# Read by CTest after the hostile tests are discovered: the long ones get a label of their own.
set_tests_properties(HostileLong.ColumnsPastThirtyTwoBits HostileLong.LinesPastThirtyTwoBits
  PROPERTIES LABELS long)
