# Files of src/scope: the handlers that act on the window (part of the window model).
pellam_sources(ui
    osc_show.cpp
)
