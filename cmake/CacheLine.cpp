// An empty section on a cache line. Linked just before LuaJIT, it puts the interpreter's first instruction on one.
asm(R"(
    .section .text.ringside_cache_line,"ax",@progbits
    .globl ringside_cache_line
    .p2align 6
ringside_cache_line:
    .previous
)");
