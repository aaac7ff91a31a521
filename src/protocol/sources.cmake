# Files of src/protocol, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    protocol/command_vocabulary.cpp
    protocol/frame_codec.cpp
    protocol/parameter_io.cpp
    protocol/reply_decoder.cpp
    protocol/sequencer.cpp
    protocol/stage_tables.cpp
)
