# Run by cpack on the files staged for the Debian package: lintian takes credits.txt, by its name,
# for documentation kept outside /usr/share/doc. It is the about box's data, read from
# /usr/share/qorv2000 at run time, and keeps the name the game gives it.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(WRITE ${staged}/share/lintian/overrides/qorv2000
     "# The credits the about box scrolls: the game's data, not documentation.\n"
     "qorv2000: package-contains-documentation-outside-usr-share-doc [usr/share/qorv2000/credits.txt]\n")
