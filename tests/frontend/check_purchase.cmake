# The settings file after the menu run: the weapons mode bought with every coin,
# its first level open and played.
file(READ ${FILE} saved)
foreach(expected "\"COIN\": 0," "\"Weaponsunlocked\": 1" "\"Weapons1\": 4" "\"MODE_CONTINUE\": \"Weapons\"")
  string(FIND "${saved}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FILE} lacks ${expected}")
  endif()
endforeach()
