# Makes DIR an empty folder holding a copy of FONT as Font1.ttf and settings
# for a 1280 x 720 window.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
file(COPY_FILE "${FONT}" "${DIR}/Font1.ttf")
file(WRITE "${DIR}/settings.json"
     "{\n  \"resolutionIndex\": 0,\n  \"fullscreen\": false,\n  \"targetFps\": 120,\n  \"showFps\": false\n}\n")
