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
    texts.h
    text_lines.cpp
    text_lines.h
)
