# The interface's pictures are drawn at build time by tools/artwork from the
# asset table and the panel layout, then embedded with the fonts as the
# binary-data target mirevault_assets.

set (MIREVAULT_ARTWORK_DIR "${CMAKE_BINARY_DIR}/artwork")

set (mirevault_png_assets 28 29 30 37 38 39 40 41 42 94 129 130 131 132 133 134
     135 136 137 138 139 140 141 147 148 149 150 151 169 170 171 172 173 174
     122 123 124 125)
set (mirevault_svg_assets 89 90 91 97 98 99 62 65 68 162 163 164 165 167 168)
foreach (n RANGE 73 81)
    list (APPEND mirevault_svg_assets ${n})
endforeach ()
foreach (n RANGE 101 121)
    list (APPEND mirevault_svg_assets ${n})
endforeach ()
foreach (n RANGE 187 246)
    list (APPEND mirevault_svg_assets ${n})
endforeach ()

set (MIREVAULT_ARTWORK_FILES
     "${MIREVAULT_ARTWORK_DIR}/rack_background.jpg"
     "${MIREVAULT_ARTWORK_DIR}/pedal_background.jpg"
     "${MIREVAULT_ARTWORK_DIR}/logo.svg")
foreach (n IN LISTS mirevault_png_assets)
    list (APPEND MIREVAULT_ARTWORK_FILES "${MIREVAULT_ARTWORK_DIR}/asset_${n}.png")
endforeach ()
foreach (n IN LISTS mirevault_svg_assets)
    list (APPEND MIREVAULT_ARTWORK_FILES "${MIREVAULT_ARTWORK_DIR}/asset_${n}.svg")
endforeach ()

set (MIREVAULT_FONT_FILES
     "${CMAKE_SOURCE_DIR}/assets/fonts/OpenSans-Light.ttf"
     "${CMAKE_SOURCE_DIR}/assets/fonts/LeagueSpartan-Regular.otf"
     "${CMAKE_SOURCE_DIR}/assets/fonts/LeagueSpartan-Bold.otf")

# A build may draw with the generator another build of the same sources made
# (the sanitizer builds use the plain build's), instead of building its own.
set (MIREVAULT_ARTWORK_TOOL "" CACHE FILEPATH "An already built artwork generator to draw with")
if (MIREVAULT_ARTWORK_TOOL)
    set (mirevault_artwork_command "${MIREVAULT_ARTWORK_TOOL}")
    set (mirevault_artwork_dependency "${MIREVAULT_ARTWORK_TOOL}")
else ()
    add_subdirectory (tools/artwork)
    set (mirevault_artwork_command $<TARGET_FILE:mirevault_artwork>)
    set (mirevault_artwork_dependency mirevault_artwork)
endif ()

# The generator is a build step, not a test subject: leaks the sanitizers might
# report in framework statics must not fail the build.
add_custom_command (
    OUTPUT ${MIREVAULT_ARTWORK_FILES} "${MIREVAULT_ARTWORK_DIR}/contact_sheet.png"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${mirevault_artwork_command} --fonts "${CMAKE_SOURCE_DIR}/assets/fonts"
            --out "${MIREVAULT_ARTWORK_DIR}"
    DEPENDS ${mirevault_artwork_dependency} ${MIREVAULT_FONT_FILES}
    COMMENT "Drawing the interface's pictures"
    VERBATIM)

# The framework's binary-data step wants its inputs to exist when the project
# is configured: stand empty files in for pictures not drawn yet, and make the
# step run again whenever the generator redraws them.
file (MAKE_DIRECTORY "${MIREVAULT_ARTWORK_DIR}")
foreach (file IN LISTS MIREVAULT_ARTWORK_FILES)
    if (NOT EXISTS "${file}")
        file (TOUCH "${file}")
    endif ()
endforeach ()

juce_add_binary_data (mirevault_assets
    NAMESPACE MirevaultAssets
    HEADER_NAME MirevaultAssets.h
    SOURCES ${MIREVAULT_ARTWORK_FILES} ${MIREVAULT_FONT_FILES})
set_target_properties (mirevault_assets PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_custom_command (
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_mirevault_assets/JuceLibraryCode/MirevaultAssets.h"
    APPEND DEPENDS ${MIREVAULT_ARTWORK_FILES} ${MIREVAULT_FONT_FILES})
