# The layer machinery behind the direction of use written in the top-level CMakeLists.txt.
#
# Each folder's sources.cmake hands its files to a layer with pellam_sources(<layer> files...)
# (headers included). pellam_add_layer(<layer>) then makes the static library pellam_<layer>
# of them and links it to exactly the layers in PELLAM_USES_<layer>. A library that uses a
# layer also uses whatever that layer uses.
#
# pellam_check_layers() writes every layer's files and the layers it may use to a listing;
# check_layers.cmake reads it before anything is compiled and fails the build when a file
# includes a header of a layer it may not use, or a header of src/ that no layer lists.

# The layers a layer may use, directly or through others, itself excluded.
function(pellam_layers_reachable layer out)
    set(seen)
    set(todo ${PELLAM_USES_${layer}})
    while(todo)
        list(POP_FRONT todo next)
        if(NOT next IN_LIST seen)
            list(APPEND seen ${next})
            list(APPEND todo ${PELLAM_USES_${next}})
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Adds files, relative to the calling sources.cmake, to a layer.
function(pellam_sources layer)
    foreach(file ${ARGN})
        get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
        set_property(GLOBAL APPEND PROPERTY PELLAM_SOURCES_${layer} ${path})
    endforeach()
endfunction()

# The library pellam_<layer> of the files handed to the layer so far, linked to its uses.
function(pellam_add_layer layer)
    if(NOT DEFINED PELLAM_USES_${layer})
        message(FATAL_ERROR "Layer '${layer}' has no PELLAM_USES_${layer} in CMakeLists.txt")
    endif()
    get_property(files GLOBAL PROPERTY PELLAM_SOURCES_${layer})
    add_library(pellam_${layer} STATIC ${files})
    foreach(used ${PELLAM_USES_${layer}})
        target_link_libraries(pellam_${layer} PUBLIC pellam_${used})
    endforeach()
    add_dependencies(pellam_${layer} pellam_layer_check)
    set_property(GLOBAL APPEND PROPERTY PELLAM_LAYERS_BUILT ${layer})
endfunction()

# Writes the listing of every layer's files and the layers it may use to `listing`.
function(pellam_write_layer_listing listing)
    get_property(layers GLOBAL PROPERTY PELLAM_LAYERS_BUILT)
    set(text "")
    foreach(layer ${layers})
        get_property(files GLOBAL PROPERTY PELLAM_SOURCES_${layer})
        pellam_layers_reachable(${layer} uses)
        string(APPEND text "set(LAYER_FILES_${layer} \"${files}\")\n")
        string(APPEND text "set(LAYER_USES_${layer} \"${uses}\")\n")
    endforeach()
    string(APPEND text "set(LAYERS \"${layers}\")\n")
    file(GENERATE OUTPUT ${listing} CONTENT "${text}")
endfunction()

# The include check of the whole build (run by every build before any layer compiles), and
# with the tests: the same check as a test, and a test that a header of a higher layer
# included by a lower one is caught.
function(pellam_check_layers)
    set(listing ${PROJECT_BINARY_DIR}/layers/listing.cmake)
    set(stamp ${PROJECT_BINARY_DIR}/layers/checked.stamp)
    pellam_write_layer_listing(${listing})
    get_property(layers GLOBAL PROPERTY PELLAM_LAYERS_BUILT)
    set(all_files)
    foreach(layer ${layers})
        get_property(files GLOBAL PROPERTY PELLAM_SOURCES_${layer})
        list(APPEND all_files ${files})
    endforeach()
    set(check ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
    set(args -DLISTING=${listing} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} ${args} -P ${check}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${check} ${listing} ${all_files}
        COMMENT "Checking that every #include follows the direction of the layers"
        VERBATIM)
    add_custom_target(pellam_layer_check_run DEPENDS ${stamp})
    add_dependencies(pellam_layer_check pellam_layer_check_run)

    if(PELLAM_TESTS)
        add_test(NAME LayerCheck.IncludesFollowTheLayers
                 COMMAND ${CMAKE_COMMAND} ${args} -P ${check})
        # A protocol file that includes the window header: the check must fail on it.
        set(upward ${PROJECT_BINARY_DIR}/layers/upward/protocol_uses_window.cpp)
        file(WRITE ${upward} "#include \"ui/frm_main.h\"\n")
        set(fixture ${PROJECT_BINARY_DIR}/layers/upward/listing.cmake)
        file(GENERATE OUTPUT ${fixture} CONTENT
            "include(${listing})\nlist(APPEND LAYER_FILES_protocol \"${upward}\")\n")
        add_test(NAME LayerCheck.RejectsAnIncludeAgainstTheDirection
                 COMMAND ${CMAKE_COMMAND} -DLISTING=${fixture}
                         -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src -P ${check})
        set_tests_properties(LayerCheck.RejectsAnIncludeAgainstTheDirection PROPERTIES
            PASS_REGULAR_EXPRESSION "protocol_uses_window.cpp includes ui/frm_main.h.*layer ui")
    endif()
endfunction()

# The check target exists before any layer is added, so each library can wait for it.
add_custom_target(pellam_layer_check)
