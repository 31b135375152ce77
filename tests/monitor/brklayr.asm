; brklayr.asm: BRKLAYR.COM, a test-only resident layer below the monitor that makes
; DOS's Ctrl-C checks as DOS's dispatcher makes them, which DOSBox does not: with BREAK
; on, at every function above 0Ch but 33h, 50h, 51h, 59h and 62h; at the console
; functions (01h to 0Ch) whatever BREAK says. A Ctrl-C is a 03h waiting in the BIOS
; keyboard buffer (a program puts it there with INT 16h function 05h); it is taken out
; and INT 23h runs on the caller's stack with the caller's registers. When the handler
; returns with IRET, or with RETF and carry clear, the call is made again with the
; registers it returned; with RETF and carry set the current process ends (4C05h made
; straight to the handler below, as DOS ends it from inside itself).
        cpu 8086
%include "resident.inc"
        org 100h

CTRL_C          equ 03h

        jmp main
old_int21       dd 0
entry_sp        dw 0
handler_ax      dw 0
left_flags      dw 0
exempt          db 33h, 50h, 51h, 59h, 62h
EXEMPT_COUNT    equ $ - exempt

hook:
        cmp ah, 01h
        jb .pass
        cmp ah, 0Ch
        jbe .check                      ; a console call
        push bx
        push cx
        mov bx, exempt
        mov cx, EXEMPT_COUNT
.exempt:
        cmp ah, [cs:bx]
        je .not_checked
        inc bx
        loop .exempt
        pop cx
        pop bx
        push ax
        push dx
        mov ax, 3300h
        pushf
        call far [cs:old_int21]
        or dl, dl
        pop dx
        pop ax
        jz .pass                        ; BREAK off
.check:
        push ax
        mov ah, 01h
        int 16h
        jz .no_key
        cmp al, CTRL_C
        jne .no_key
        xor ah, ah
        int 16h                         ; taken out of the buffer
        pop ax
        mov [cs:entry_sp], sp
        int 23h
        mov [cs:handler_ax], ax
        lahf
        cmp sp, [cs:entry_sp]
        je .again                       ; IRET
        sahf
        pop word [cs:left_flags]        ; RETF left the flags that INT pushed
        mov ax, [cs:handler_ax]
        jnc hook
        mov ax, 4C05h
        pushf
        call far [cs:old_int21]         ; never returns
.again:
        mov ax, [cs:handler_ax]
        jmp hook
.not_checked:
        pop cx
        pop bx
        jmp .pass
.no_key:
        pop ax
.pass:
        jmp far [cs:old_int21]
resident_end:

main:
        hook_int21_and_stay_resident
