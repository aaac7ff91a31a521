# Files of src/form.
pellam_sources(form
    caption.cpp
    caption.h
    chart.cpp
    chart.h
    controls.cpp
    controls.h
    conversions.cpp
    conversions.h
    errors.cpp
    errors.h
    form.h
    grid.cpp
    grid.h
    local_time.h
    texts.h
    text_lines.cpp
    text_lines.h
    write_all.h
)
# What asks the system, one implementation per platform.
if(WIN32)
    pellam_sources(form local_time_win32.cpp write_all_win32.cpp)
else()
    pellam_sources(form local_time_posix.cpp write_all_posix.cpp)
endif()
