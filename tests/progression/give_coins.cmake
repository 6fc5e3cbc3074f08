# Gives the saved player COINS coins: the settings file as the first run left it, its wallet changed.
file(READ ${FILE} saved)
string(REGEX REPLACE "\"COIN\": [0-9]+" "\"COIN\": ${COINS}" changed "${saved}")
if(changed STREQUAL saved)
  message(FATAL_ERROR "${FILE} holds no COIN to change")
endif()
file(WRITE ${FILE} "${changed}")
