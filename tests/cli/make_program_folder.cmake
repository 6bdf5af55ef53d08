# Makes a program folder: the files given, and the plug-in as DataExp.so.
#   -DFOLDER=<folder> -DFILES=<files separated by |> -DPLUGIN=<library>
string(REPLACE "|" ";" files "${FILES}")
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${files} DESTINATION ${FOLDER})
file(COPY_FILE ${PLUGIN} ${FOLDER}/DataExp.so)
