# Files of src/ui, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    ui/frm_main.cpp
    ui/about.cpp
    ui/frm_main_layout.cpp
    ui/pending_window.cpp
)
