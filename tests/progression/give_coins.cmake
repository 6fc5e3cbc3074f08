# Gives the saved player COINS coins: the settings file as the first run left it, its wallet changed.
file(READ ${FILE} saved)
string(JSON coins ERROR_VARIABLE missing GET "${saved}" ints COIN)
if(missing)
  message(FATAL_ERROR "${FILE} holds no COIN to change: ${missing}")
endif()
string(JSON changed SET "${saved}" ints COIN ${COINS})
file(WRITE ${FILE} "${changed}")
