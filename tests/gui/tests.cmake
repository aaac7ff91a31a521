list(APPEND PELLAM_GUI_TEST_SOURCES
    gui/qt_app.cpp
    gui/view_test.cpp
)
