# Files of src/ui, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    ui/about.cpp
    ui/connection.cpp
    ui/frm_main.cpp
    ui/frm_main_layout.cpp
    ui/language_switch.cpp
    ui/window.cpp
)
