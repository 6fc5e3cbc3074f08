# The first level played by the bot for each seed of SEEDS twice, from saves
# that differ only in SCREEN_FLASHES: with the flashes off no hit flash and
# no old-TV overlay shows, and every other field of the report is the same,
# so the fight went exactly as with them on.
# cmake -DFLAIL=... -DSAVE=... -DSEEDS="1;2" -P flashes_off_run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/game_report.cmake)

function(play seed flashes out)
  set(save ${SAVE}/seed${seed}-flashes${flashes})
  file(REMOVE_RECURSE ${save})
  file(MAKE_DIRECTORY ${save})
  file(WRITE ${save}/settings.json
    "{\"floats\": {}, \"ints\": {\"SCREEN_FLASHES\": ${flashes}}, \"strings\": {}, \"version\": 1}\n")
  game_report(report ${FLAIL} --headless --autoplay --scene Classic_1 --seconds 60 --seed ${seed} --report
              --save-dir ${save})
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

foreach(seed ${SEEDS})
  play(${seed} 1 on)
  play(${seed} 0 off)
  string(JSON onHits GET "${on}" screenFlashes hitFlashes)
  string(JSON offHits GET "${off}" screenFlashes hitFlashes)
  string(JSON offOverlays GET "${off}" screenFlashes oldTvOverlays)
  if(onHits EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: no hit flashed with the flashes on: the fight proves nothing")
  endif()
  if(NOT offHits EQUAL 0 OR NOT offOverlays EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: with the flashes off ${offHits} hit flashes and ${offOverlays} overlays showed")
  endif()
  string(JSON on REMOVE "${on}" screenFlashes)
  string(JSON off REMOVE "${off}" screenFlashes)
  string(JSON same EQUAL "${on}" "${off}")
  if(NOT same)
    message(FATAL_ERROR "seed ${seed}: the fight changed with the flashes off\non:  ${on}\noff: ${off}")
  endif()
endforeach()
