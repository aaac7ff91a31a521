# Files of src/ui: the window model.
pellam_sources(ui
    about.cpp
    about.h
    connection.cpp
    frm_main.cpp
    frm_main.h
    frm_main_layout.cpp
    headless_loop.h
    language_switch.cpp
    traffic_counter.h
    ui_services.h
    window.cpp
)
