#pragma once

// A stay in a room of a Janus server of the bench's own (in a private network namespace, as the tests
// labelled `janus` run theirs): two members exchanging their cameras and a console client publishing a
// file with sound, for the given minutes. Prints RSS, heap and the CPU the minute took, and their
// growth per minute at the end. Call JanusRoomSoakEnterNetwork first thing in main.
void JanusRoomSoakEnterNetwork(int argc, char **argv);
int RunJanusRoomSoak(double minutes);
