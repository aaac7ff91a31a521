list(APPEND PELLAM_TEST_SOURCES
    protocol/vocabulary_test.cpp
    protocol/reply_decoder_test.cpp
    protocol/sequencer_test.cpp
)
