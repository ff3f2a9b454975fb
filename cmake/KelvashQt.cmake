# The stricter Qt that every Qt target of ours is held to; each links kelvash_qt. No implicit
# conversion between QString and 8-bit text, whose encoding is then always named, and no
# narrowing of a signal's arguments on their way to a slot.
add_library(kelvash_qt INTERFACE)
target_compile_definitions(kelvash_qt INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
