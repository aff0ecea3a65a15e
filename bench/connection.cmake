# The connection page: one cabinet appended to a chain (the page's diagram-change handler) against
# a full redraw of the same wall, on walls of 500 to 40,000 cabinets.
add_bench(bench_connection SOURCES bench_connection.cpp LIBS app_core)
