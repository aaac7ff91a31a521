list(APPEND PELLAM_TEST_SOURCES protocol/frame_codec_test.cpp)
