; runlyr.asm: RUNLYR.COM, a test-only resident layer below the monitor that runs a
; program of its own inside another's exec, as a resident scanner that starts an
; external checker does: two execs pending at once.
;   RUNLYR      installs it
;   RUNLYR A    arms it: at the next load-and-execute (4B00h) it first runs TERM.COM 4
;               itself, through INT 21h and so through the monitor, and then passes the
;               exec on
        cpu 8086
%include "resident.inc"
        org 100h

FUNCTION        equ 0DEh                ; the layer's own: ES = its segment

        jmp main
old_int21       dd 0
armed           db 0
saved_ss        dw 0
saved_sp        dw 0
term            db "TERM.COM", 0
term_tail       db 2, " 4", 0Dh
exec_block      dw 0, term_tail, 0, 5Ch, 0, 6Ch, 0

hook:
        cmp ah, FUNCTION
        je .own
        cmp ax, 4B00h
        jne .pass
        cmp byte [cs:armed], 0
        je .pass
        mov byte [cs:armed], 0
        push ax
        push bx
        push cx
        push dx
        push si
        push di
        push bp
        push ds
        push es
        push cs
        pop ds
        push cs
        pop es
        mov [exec_block + 4], cs
        mov dx, term
        mov bx, exec_block
        mov [cs:saved_ss], ss           ; DOS before 4.0 keeps no stack across an exec
        mov [cs:saved_sp], sp
        mov ax, 4B00h
        int 21h
        cli
        mov ss, [cs:saved_ss]
        mov sp, [cs:saved_sp]
        sti
        pop es
        pop ds
        pop bp
        pop di
        pop si
        pop dx
        pop cx
        pop bx
        pop ax
.pass:
        jmp far [cs:old_int21]
.own:
        push cs
        pop es
        iret
resident_end:

main:
        cmp byte [82h], 'A'
        je .arm
        hook_int21_and_stay_resident
.arm:
        mov ah, FUNCTION
        int 21h
        mov byte [es:armed], 1
        mov ax, 4C00h
        int 21h
