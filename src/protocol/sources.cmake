# Files of src/protocol, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    protocol/frame_codec.cpp
    protocol/pending.cpp
)
