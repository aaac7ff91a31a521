# Files of src/ui: the window model.
pellam_sources(ui
    about.cpp
    about.h
    commissioning_record.cpp
    commissioning_record.h
    connection.cpp
    frm_main.cpp
    frm_main.h
    frm_main_layout.cpp
    headless_loop.h
    language_switch.cpp
    session_report_command.cpp
    traffic_counter.h
    ui_services.h
    window.cpp
)
