# A copy of the game's data in OUT whose ad networks answer as FIRST, SECOND
# and THIRD say (ready, unready, failing, offline) and whose network is
# reachable as ONLINE (true or false) says.
file(REMOVE_RECURSE ${OUT})
file(COPY ${SRC}/ DESTINATION ${OUT})
file(READ ${OUT}/project.json project)
string(JSON project SET "${project}" ads networks admob "\"${FIRST}\"")
string(JSON project SET "${project}" ads networks applovin "\"${SECOND}\"")
string(JSON project SET "${project}" ads networks unityads "\"${THIRD}\"")
if(ONLINE)
  string(JSON project SET "${project}" device network "\"reachable\"")
else()
  string(JSON project SET "${project}" device network "\"unreachable\"")
endif()
file(WRITE ${OUT}/project.json "${project}")
