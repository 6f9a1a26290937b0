# Writes the service worker from its template: the list of files the site
# holds and a cache name from the hash of their contents.
# cmake -DSITE=dir -DTEMPLATE=sw.js -DFILES=a;b -DHASHED=c;d -P service_worker.cmake
# FILES are cached; HASHED only count towards the cache's name.
set(digest "")
foreach(file ${FILES} ${HASHED})
    file(SHA256 ${file} hash)
    string(APPEND digest ${hash})
endforeach()
set(list "")
foreach(file ${FILES})
    file(RELATIVE_PATH relative ${SITE} ${file})
    if(relative STREQUAL "index.html")
        set(relative "./")
    endif()
    string(APPEND list "  '${relative}',\n")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 16 CACHE_HASH)
set(CACHE_FILES "[\n${list}]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
