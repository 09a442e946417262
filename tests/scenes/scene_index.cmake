# Writes the scene runner's index.html: the page's own, with the scene
# scripts (the stand-ins, then the play scenes) loaded after the page's last
# script.
# cmake -DIN=<page index.html> -DOUT=<written file> -P scene_index.cmake
file(READ "${IN}" page)
set(last "<script defer src=\"/main.js\"></script>")
string(FIND "${page}" "${last}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "scene_index: ${IN} has no ${last}")
endif()
string(REPLACE "${last}" "${last}\n<script defer src=\"/scene.js\"></script>\n<script defer src=\"/play_scene.js\"></script>" page "${page}")
file(WRITE "${OUT}" "${page}")
