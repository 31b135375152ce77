; ticklayr.asm: TICKLAYR.COM, a test-only resident layer below the monitor that calls DOS
; at interrupt time: at every timer tick (INT 1Ch) it opens C:TICK.DAT through an FCB
; and closes it again, through INT 21h and so through the monitor. So that such calls
; surely arrive while the monitor is in the middle of a logged call, each handle create
; (3Ch) and close (3Eh) that reaches it, the monitor's own among them, waits with
; interrupts on for the next tick before it is passed on.
        cpu 8086
%include "resident.inc"
        org 100h

        jmp main
old_int21       dd 0
old_int1c       dd 0
ticks           dw 0
in_tick         db 0
tick_fcb        db 3, "TICK    DAT"
                times 25 db 0

hook:
        cmp ah, 3Ch
        je .wait
        cmp ah, 3Eh
        jne .pass
.wait:
        push ax
        mov ax, [cs:ticks]
        sti
.idle:
        hlt
        cmp ax, [cs:ticks]
        je .idle
        pop ax
.pass:
        jmp far [cs:old_int21]

tick:
        cmp byte [cs:in_tick], 0
        jne .chain
        mov byte [cs:in_tick], 1
        push ax
        push dx
        push ds
        push cs
        pop ds
        inc word [ticks]
        mov dx, tick_fcb
        mov ah, 0Fh
        int 21h
        or al, al
        jnz .done
        mov dx, tick_fcb
        mov ah, 10h
        int 21h
.done:
        pop ds
        pop dx
        pop ax
        mov byte [cs:in_tick], 0
.chain:
        jmp far [cs:old_int1c]
resident_end:

main:
        mov ax, 351Ch
        int 21h
        mov [old_int1c], bx
        mov [old_int1c + 2], es
        mov ax, 251Ch
        mov dx, tick
        int 21h
        hook_int21_and_stay_resident
