# Files of src/record: the commissioning record's pure rules (events, their line format, the
# daily log files and their writer thread, alarm history, link statistics).
pellam_sources(record
    event.cpp
    event.h
    event_line.cpp
    event_line.h
    event_log.cpp
    event_log.h
    line_sink.h
    log_store.cpp
    log_store.h
    log_writer.cpp
    log_writer.h
)
