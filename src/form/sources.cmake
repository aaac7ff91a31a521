# Files of src/form, relative to src/.
list(APPEND PELLAM_CORE_SOURCES
    form/caption.cpp
    form/chart.cpp
    form/controls.cpp
    form/conversions.cpp
    form/errors.cpp
)
