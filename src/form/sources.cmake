# Files of src/form, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    form/chart.cpp
    form/controls.cpp
    form/conversions.cpp
    form/errors.cpp
    form/text_lines.cpp
)
