list(APPEND PELLAM_UNIT_TEST_SOURCES
    protocol/frame_codec_test.cpp
    protocol/parameter_set_test.cpp
    protocol/reply_decoder_test.cpp
    protocol/sequencer_test.cpp
    protocol/write_result_test.cpp
    protocol/vocabulary_test.cpp
)
