# Run by cpack on the files staged for the Debian package: Debian keeps the programs of games in
# /usr/games (on every player's PATH), not /usr/bin. The way from the program to its data,
# ../share/qorv2000, is the same from either folder.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(EXISTS ${staged}/bin/qorv2000)
  file(MAKE_DIRECTORY ${staged}/games)
  file(RENAME ${staged}/bin/qorv2000 ${staged}/games/qorv2000)
  file(GLOB left ${staged}/bin/*)
  if(NOT left)
    file(REMOVE_RECURSE ${staged}/bin)
  endif()
endif()
