#pragma once
// The sound plug-in's two loop channels, which the program creates at start-up: the motor
// keeps the first to itself, and every other loop shares the second.
const int kMotorChannel = 1;
const int kLoopChannel = 2;
