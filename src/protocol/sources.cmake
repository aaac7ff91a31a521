# Files of src/protocol: the pure codec and tables, then the handlers that run them on the
# window (part of the window model).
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
pellam_sources(ui
    parameter_io.cpp
    parameter_io.h
    receive_data.cpp
    sequencer.cpp
    stage_walk.cpp
    stage_walk.h
    write_report.cpp
    write_report.h
)
