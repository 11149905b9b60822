# The six font files are open-licensed families taken from Debian packages at build time (fonts-inter,
# fonts-roboto-unhinted, fonts-jetbrains-mono) and copied under the names the font loaders use:
# /corvanta/gui/resources/fonts/<name>. Their licences are in ../licenses/.
set(corvanta_font_files
    "Primary-Regular.otf|opentype/inter/Inter-Regular.otf|fonts-inter"
    "Primary-Medium.otf|opentype/inter/Inter-Medium.otf|fonts-inter"
    "Primary-SemiBold.otf|opentype/inter/Inter-SemiBold.otf|fonts-inter"
    "Secondary-Regular.ttf|truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf|fonts-roboto-unhinted"
    "Secondary-Bolder.ttf|truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf|fonts-roboto-unhinted"
    "SecondaryMono-Regular.ttf|truetype/jetbrains-mono/JetBrainsMono-Regular.ttf|fonts-jetbrains-mono")
set(CORVANTA_SYSTEM_FONT_DIR "/usr/share/fonts" CACHE PATH "Where the Debian font packages put their files")

set(corvanta_font_build_dir "${CMAKE_CURRENT_BINARY_DIR}/resources/fonts")
set(corvanta_font_outputs "")
foreach(entry IN LISTS corvanta_font_files)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target_name)
    list(GET parts 1 system_path)
    list(GET parts 2 package)
    set(source "${CORVANTA_SYSTEM_FONT_DIR}/${system_path}")
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "Font ${source} is missing: install the Debian package ${package}")
    endif()
    configure_file("${source}" "${corvanta_font_build_dir}/${target_name}" COPYONLY)
    list(APPEND corvanta_font_outputs "${corvanta_font_build_dir}/${target_name}")
endforeach()

qt_add_resources(CorvantaGui corvanta_fonts
    PREFIX /corvanta/gui/resources/fonts
    BASE "${corvanta_font_build_dir}"
    FILES ${corvanta_font_outputs})
