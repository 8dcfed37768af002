# Shared by the layer checks: the rule lines of a rules file, and how a fault is told.
#   read_rule_lines(<rules file> <out list>): the lines without blanks and # comments, stripped.
#   layer_fault(<text>): reports one fault and counts it in `failures`.
function(read_rule_lines file out)
  file(STRINGS "${file}" raw)
  set(kept "")
  foreach(line IN LISTS raw)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
      string(REPLACE ";" "\\;" line "${line}")  # a rule's text may hold a semicolon
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

macro(layer_fault text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()
