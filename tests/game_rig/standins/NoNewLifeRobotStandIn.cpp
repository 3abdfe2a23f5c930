// Stand-in of a robot build without the event builds' new life: the base
// stand-in without RobotDllSetNewUser.
#define STANDIN_WITHOUT_NEW_LIFE
#include "RobotStandIn.cpp"
