# Replays the fuzz targets' seed corpus and kept reproducers through the targets' own
# bodies (compiled here with the normal compiler, without libFuzzer).
list(APPEND PELLAM_UNIT_TEST_SOURCES
    fuzz/corpus_replay_test.cpp
    ${CMAKE_SOURCE_DIR}/fuzz/reply_decoder_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/fuzz/frame_codec_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/fuzz/waveform_file_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/fuzz/parameter_file_fuzz.cpp
)
set_source_files_properties(fuzz/corpus_replay_test.cpp PROPERTIES
    COMPILE_DEFINITIONS PELLAM_FUZZ_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus")
