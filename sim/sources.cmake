# Files of the simulated drive: the library, and the main of the pellam-sim executable.
set(PELLAM_SIM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/drive_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drive_registers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/motor_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pseudo_terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replies.cpp
    ${CMAKE_CURRENT_LIST_DIR}/simulated_drive.cpp
)
set(PELLAM_SIM_MAIN ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
