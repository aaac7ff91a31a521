# Files of src/transport, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    transport/block_timing.cpp
    transport/comm.cpp
    transport/comm_session.cpp
    transport/comm_texts.cpp
    transport/device_lock.cpp
    transport/line_events.cpp
    transport/line_settings.cpp
    transport/notifier.cpp
    transport/port_list.cpp
    transport/read_thread.cpp
    transport/received_bytes.cpp
    transport/reconnect_watcher.cpp
    transport/thread_priority.cpp
    transport/write_thread.cpp
)
