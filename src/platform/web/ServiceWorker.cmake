# Writes the site's service worker: the list of every file of the site, and
# a cache name that changes whenever any of them does.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
# The licence file is fetched when asked for: kept for offline use it would
# add a ninth to every first visit's transfer.
list(REMOVE_ITEM files sw.js LICENCES.txt)
list(SORT files)
set(hashes "")
set(list "'./'")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f}${h}")
  string(APPEND list ", './${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
