# Files of src/ui, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    ui/connection.cpp
    ui/frm_main.cpp
    ui/pending_layout.cpp
    ui/window.cpp
)
