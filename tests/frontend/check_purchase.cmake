# The settings file after the menu run: the weapons mode bought with every coin
# but the daily reward's 50, claimed on closing its window,
# its first level open and played.
file(READ ${FILE} saved)
foreach(expected "\"COIN\": 50," "\"Weaponsunlocked\": 1" "\"Weapons1\": 4" "\"MODE_CONTINUE\": \"Weapons\"")
  string(FIND "${saved}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${FILE} lacks ${expected}")
  endif()
endforeach()
