# Files of src/record: the commissioning record's pure rules (events, their line format, the
# daily log files and their writer thread, alarm history, link statistics, the session report's page).
pellam_sources(record
    alarm_history.cpp
    alarm_history.h
    event.cpp
    event.h
    event_line.cpp
    event_line.h
    event_log.cpp
    event_log.h
    html_text.cpp
    html_text.h
    line_sink.h
    link_statistics.cpp
    link_statistics.h
    log_store.cpp
    log_store.h
    log_writer.cpp
    log_writer.h
    session_report.cpp
    session_report.h
)
# Appending to a day file, one implementation per platform.
if(WIN32)
    pellam_sources(record log_append_win32.cpp)
else()
    pellam_sources(record log_append_posix.cpp)
endif()
