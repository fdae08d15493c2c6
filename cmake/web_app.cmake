# Completes the site as an installable app: the icons made natively and the manifest beside the
# page, and the service worker, whose cache is named by a digest of the files it keeps, so that
# each build replaces the one before it and an unchanged build keeps its cache.
# cmake -DSITE=site -DSOURCE=web -DICONS=native/web-icons -P web_app.cmake
file(GLOB icons ${ICONS}/*.png)
if(NOT icons)
  message(FATAL_ERROR "No icons in ${ICONS}: the native build makes them (make web does it all).")
endif()
file(COPY ${icons} ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
set(kept index.html index.js index.wasm index.data manifest.webmanifest)
foreach(icon ${icons})
  get_filename_component(name ${icon} NAME)
  list(APPEND kept ${name})
endforeach()
set(digests "")
foreach(name ${kept})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN kept "\", \"" FILES)
set(FILES "\"./\", \"${FILES}\"")
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
