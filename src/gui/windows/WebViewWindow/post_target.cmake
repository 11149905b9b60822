# Only the start-up call reaches Qt WebView's C++ library, through a header under Qt's own include
# root; the library is linked without its include paths, which every other source would otherwise get.
target_link_libraries(CorvantaGui PRIVATE $<LINK_ONLY:Qt6::WebView>)
