#pragma once
// The part of glibc's <fpu_control.h> that the x87 test reads: the x87 control word and its
// precision and rounding fields, read with fnstcw as glibc does. MinGW has no such header.

typedef unsigned short fpu_control_t;

#define _FPU_EXTENDED 0x300
#define _FPU_RC_ZERO 0xC00
#define _FPU_GETCW(cw) __asm__ __volatile__("fnstcw %0" : "=m"(*&cw))
