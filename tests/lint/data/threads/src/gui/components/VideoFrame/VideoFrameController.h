/*
 * Keeps a std::thread as a direct member of a controller.
 */
#include <thread>
class VideoFrameController { std::thread worker; };
