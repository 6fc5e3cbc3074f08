# The settings file after two health upgrades: the total raised twice by 2, the next price 300.
file(READ ${FILE} saved)
foreach(expected "\"incTotalhealth\": 24," "\"healthpower\": 300," "\"incTotalstrength\": 20,")
  string(FIND "${saved}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FILE} lacks ${expected}")
  endif()
endforeach()
