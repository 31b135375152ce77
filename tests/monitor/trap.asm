; trap.asm: TRAP.COM makes an open and a close with the trap flag set, as a program
; being single-stepped by a debugger would, and reports with "TRAPS=" how many of the
; single-step interrupts that followed were taken outside its own code (in DOS or in a
; resident program between): none, when DOS runs with the trap flag clear.
%include "testprog.inc"

main:
        mov [own_segment], cs
        mov ax, 2501h
        mov dx, on_trap
        int 21h
        pushf
        pop ax
        or ax, 0100h
        push ax
        popf                            ; single-stepping from here
        mov ax, 3D00h
        mov dx, name
        int 21h
        mov bx, ax
        mov ah, 3Eh
        int 21h
        pushf
        pop ax
        and ax, ~0100h
        push ax
        popf
        mov si, tag
        call report_text
        mov ax, [outside]
        call report_hex
        jmp finish

; on_trap: INT 1; counts the traps whose code segment is not this program's.
on_trap:
        push bp
        mov bp, sp
        push ax
        mov ax, [bp + 4]
        cmp ax, [cs:own_segment]
        je .own
        inc word [cs:outside]
.own:
        pop ax
        pop bp
        iret

own_segment     dw 0
outside         dw 0
tag             db "TRAPS=", 0
name            db "TRAP.COM", 0
