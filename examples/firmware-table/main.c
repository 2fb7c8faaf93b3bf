/* The speed table of a stepper-motor firmware, filled at build time by tarvik_speed_table.
   This stand-in for the firmware prints the table back in the form it was written in. */
#include <stddef.h>
#include <stdio.h>

/* A real firmware turns the speed, in microsteps per second, into a timer reload value. */
#define MOTOR_SPEED(microstepsPerSecond) (microstepsPerSecond)

typedef struct {
    long long speed;
    unsigned int steps;
} SpeedStep;

static const SpeedStep speedTable[] = {
#include "speed_table.inc"
};

int main(void) {
    for (size_t i = 0; i < sizeof speedTable / sizeof speedTable[0]; ++i)
        printf("{MOTOR_SPEED(%lld), 0x%02X},\n", speedTable[i].speed, speedTable[i].steps);
    return 0;
}
