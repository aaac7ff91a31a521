# Files of src/protocol: the pure codec and tables.
pellam_sources(protocol
    command_vocabulary.cpp
    command_vocabulary.h
    frame_codec.cpp
    frame_codec.h
    reply_decoder.cpp
    reply_decoder.h
    sequencer_state.h
    stage_tables.cpp
    stage_tables.h
    write_results.h
)
