# The VST3 wrapper is built from a patched copy of the framework's plug-in
# client module; the installed module is never changed. Why, and what each
# patch changes: the head of each file in cmake/patches.
#
# The copy is made, and patched, at configure time, and again only when a
# patch changes. The VST3 wrapper target then compiles the copy's sources.

file (GLOB mirevault_wrapper_patches "${CMAKE_CURRENT_LIST_DIR}/patches/vst3-*.patch")
list (SORT mirevault_wrapper_patches)
set (mirevault_patched_modules "${CMAKE_BINARY_DIR}/patched-juce")
set (mirevault_patched_client "${mirevault_patched_modules}/juce_audio_plugin_client")
set_property (DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mirevault_wrapper_patches})

set (mirevault_patch_hash "")
foreach (patch IN LISTS mirevault_wrapper_patches)
    file (SHA256 "${patch}" hash)
    string (APPEND mirevault_patch_hash "${hash}")
endforeach ()
set (mirevault_patch_stamp "${mirevault_patched_modules}/applied-patch.sha256")
set (mirevault_applied_hash "")
if (EXISTS "${mirevault_patch_stamp}")
    file (READ "${mirevault_patch_stamp}" mirevault_applied_hash)
endif ()

if (NOT mirevault_applied_hash STREQUAL mirevault_patch_hash)
    find_program (MIREVAULT_PATCH_PROGRAM patch REQUIRED)
    file (REMOVE_RECURSE "${mirevault_patched_modules}")
    file (COPY "${JUCE_MODULES_DIR}/juce_audio_plugin_client" DESTINATION "${mirevault_patched_modules}")
    foreach (patch IN LISTS mirevault_wrapper_patches)
        execute_process (COMMAND "${MIREVAULT_PATCH_PROGRAM}" --batch --silent -p1 -i "${patch}"
                         WORKING_DIRECTORY "${mirevault_patched_client}"
                         RESULT_VARIABLE mirevault_patch_result)
        if (NOT mirevault_patch_result EQUAL 0)
            message (FATAL_ERROR "The VST3 wrapper patch ${patch} does not apply to ${JUCE_MODULES_DIR}")
        endif ()
    endforeach ()
    file (WRITE "${mirevault_patch_stamp}" "${mirevault_patch_hash}")
endif ()

get_target_property (mirevault_vst3_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
set (mirevault_patched_sources "")
foreach (source IN LISTS mirevault_vst3_sources)
    string (REPLACE "${JUCE_MODULES_DIR}/juce_audio_plugin_client/" "${mirevault_patched_client}/" source "${source}")
    list (APPEND mirevault_patched_sources "${source}")
endforeach ()
if (mirevault_patched_sources STREQUAL mirevault_vst3_sources)
    message (FATAL_ERROR "The VST3 wrapper target does not compile the module from ${JUCE_MODULES_DIR}")
endif ()
set_property (TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${mirevault_patched_sources}")
